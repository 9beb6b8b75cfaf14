// A linked shader program. Shader sources are written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: the version line (and the ES precision line) is put in front at build time.
#pragma once

#include <memory>
#include <string>

#include "platform/render/gl.h"

namespace engine::render {

// "#version 330 core" on desktop GL, "#version 300 es" with precisions on ES.
std::string ShaderPreamble();

class GlProgram {
public:
    // Nullptr with `error` set when a stage fails to compile or the program to link.
    static std::unique_ptr<GlProgram> Build(const char* vertexBody, const char* fragmentBody, std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_;
};

}  // namespace engine::render
