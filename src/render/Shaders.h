#pragma once

// GLSL ES 3.00 sources: nothing beyond what WebGL 2 offers.
namespace render::shaders {

// Instanced shapes lit by one directional light and ambient light. A face turned straight up
// shows its colour exactly, so the floor reads as the colour the level gives it; faces turned
// from the light fall towards the ambient share.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSurface;
uniform mat4 uViewProjection;
uniform float uPatternWorldSize;
out vec3 vNormal;
out vec2 vUv;
out vec2 vPatternUv;
out vec4 vColor;
out float vPattern;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv + iSurface.xy;
    vColor = iColor;
    vPattern = iSurface.z;
    // Patterns lie on the shape's faces in world units, so a long wall and a small stool show
    // planks of one size, and they move with the shape.
    vec3 p = aPosition * vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vec3 n = abs(aNormal);
    vec2 face = n.y >= max(n.x, n.z) ? p.xz : (n.x >= n.z ? p.zy : p.xy);
    vPatternUv = face / uPatternWorldSize + iSurface.xy;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
uniform vec3 uLightDirection;  // towards the light, unit length
uniform float uAmbient;
uniform sampler2DArray uPatterns;  // brightness factors, 0..2 as 0..1
in vec3 vNormal;
in vec2 vUv;
in vec2 vPatternUv;
in vec4 vColor;
in float vPattern;  // 0 plain, 1 stripes, 2 + n the pattern image of layer n
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDirection), 0.0) / uLightDirection.y;
    float light = min(uAmbient + (1.0 - uAmbient) * diffuse, 1.1);
    vec3 colour = vColor.rgb;
    if (vPattern > 1.5)
        colour *= 2.0 * texture(uPatterns, vec3(vPatternUv, vPattern - 2.0)).r;
    else if (vPattern > 0.5 && mod(floor(vUv.y * 8.0), 2.0) >= 1.0)
        colour *= 0.7;
    fragColor = vec4(min(colour * light, vec3(1.0)), vColor.a);
}
)";

// Soft round shadows on the ground plane.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iShadow;  // x, z, radius, darkness
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vDarkness;
void main() {
    vCorner = aCorner;
    vDarkness = iShadow.w;
    vec3 p = vec3(iShadow.x + aCorner.x * iShadow.z, 0.005, iShadow.y + aCorner.y * iShadow.z);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vDarkness;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vDarkness * 0.3 * (1.0 - smoothstep(0.3, 1.0, d));
    fragColor = vec4(0.05, 0.05, 0.12, a);
}
)";

// Canvas shapes, canvas text and world labels: a position through one matrix, then either a
// shape cut from its distance to the edge or a glyph from the font's distance field.
inline constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uTransform;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uTransform * aPosition;
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uFont;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
out vec4 fragColor;
void main() {
    int kind = int(vShape.w + 0.5);
    float coverage;
    if (kind == 3) {
        float d = texture(uFont, vLocal).r;
        float w = max(fwidth(d) * 0.75, 1e-3);
        coverage = smoothstep(0.5 - w, 0.5 + w, d);
    } else {
        vec2 h = vShape.xy;
        float dist;
        if (kind == 1) {
            dist = (length(vLocal / h) - 1.0) * min(h.x, h.y);
        } else {
            float r = kind == 2 ? vShape.z : 0.0;
            vec2 q = abs(vLocal) - h + r;
            dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        }
        coverage = clamp(0.5 - dist / max(fwidth(dist), 1e-4), 0.0, 1.0);
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace render::shaders
