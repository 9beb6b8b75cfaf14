// Named resources the game loads by path at run time: templates ("Q4Entity") and materials
// ("material/path_mat"). Scene content registers them at start-up.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/renderers.h"
#include "platform/core/template.h"

namespace engine {

class Resources {
public:
    static void RegisterTemplate(Template t);  // by t.name
    static void RegisterMaterial(Material m);  // by m.name
    // An empty template / nullptr (with a log line) when nothing is registered by that name.
    static Template LoadTemplate(std::string_view name);
    static const Material* LoadMaterial(std::string_view name);
};

}  // namespace engine
