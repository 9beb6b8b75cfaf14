// The picture and text widgets are header-only; their type names are known here so scripts
// can name them.
#include "platform/core/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

REFLECT(Image) { (void)r; }
REFLECT(Text) { (void)r; }

}  // namespace engine
