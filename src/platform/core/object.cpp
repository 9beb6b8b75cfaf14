/*
 * Gives each object a rising id, from 1, and a lifetime block.
 */
#include "platform/core/object.h"

namespace engine {
namespace {
uint64_t g_next_id = 1;
}

Object::Object() : lifetime_(std::make_shared<Lifetime>()), id_(g_next_id++) {}

Object::~Object() { lifetime_->alive = false; }

}  // namespace engine
