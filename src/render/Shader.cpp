/*
 * Builds a GL program from two source strings: each stage is compiled, then both are linked, and a
 * failure at either step releases the GL objects made so far before it throws.
 */
#include "render/Shader.h"

#include <stdexcept>
#include <string>

namespace render {
namespace {

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

}  // namespace

Shader::Shader(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only flagged here; GL frees it together with the program, so no shader
    // handle has to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws never reaches the destructor, so the program is deleted here,
        // after its log is read.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

Shader::~Shader() {
    glDeleteProgram(program_);
}

}  // namespace render
