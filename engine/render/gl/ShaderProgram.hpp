#pragma once
// A linked GLSL program. Sources are written once in the language subset
// shared by GLSL 3.30 and GLSL ES 3.00; the version line is added here.

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log on failure.
  ShaderProgram(bool gles, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine::gl
