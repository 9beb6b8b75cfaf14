// The renderers are plain data; their type names are known here so scripts can name them.
#include "platform/core/renderers.h"

#include "platform/core/reflection.h"

namespace engine {

REFLECT(MeshRenderer) { (void)r; }
REFLECT(SpriteRenderer) { (void)r; }
REFLECT(LineRenderer) { (void)r; }
REFLECT(WorldText) { (void)r; }
REFLECT(Light) { (void)r; }

}  // namespace engine
