/*
 * Compiles a vertex and a fragment body behind one shared preamble, links them and hands the
 * program to an owning object. A failure at any of these steps puts the driver's log into error,
 * deletes the GL objects made so far and gives nullptr. A GL context must be current throughout,
 * and again when the program is destroyed.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace engine::render {
namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte, so that log.data() is still a terminated string when the driver has
    // no log.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

std::string ShaderPreamble() {
    if (IsDesktopGl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
}

std::unique_ptr<GlProgram> GlProgram::Build(const char* vs, const char* fs, std::string* error) {
    const std::string pre = ShaderPreamble();
    const GLuint v = Compile(GL_VERTEX_SHADER, pre + vs, error);
    if (!v) return nullptr;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, pre + fs, error);
    if (!f) {
        glDeleteShader(v);
        return nullptr;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        if (error) *error = std::string("shader link: ") + log.data();
        glDeleteProgram(p);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(p));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace engine::render
