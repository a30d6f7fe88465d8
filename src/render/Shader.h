#pragma once

#include <GLES3/gl3.h>

namespace render {

// A linked GLSL ES 3.00 program. Throws std::runtime_error with the compiler's log.
class Shader {
  public:
    Shader(const char* vertexSource, const char* fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void use() const { glUseProgram(program_); }

  private:
    GLuint program_ = 0;
};

}  // namespace render
