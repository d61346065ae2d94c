/*
 * Compiles a vertex and a fragment source, links them into one program object and deletes it again
 * on destruction. Failures at either stage are thrown with the driver's log, so a constructed
 * object holds a linked program.
 */
#include "engine/render/gl/ShaderProgram.hpp"

#include <stdexcept>

namespace engine::gl {
namespace {

GLuint Compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // The log is read before this, as deleting the shader discards it.
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader compile failed: ") + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(bool gles, const char* vertexSource, const char* fragmentSource) {
  const std::string header =
      gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // A constructor that throws gets no destructor call, so the program is deleted here.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader link failed: ") + log);
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

}  // namespace engine::gl
