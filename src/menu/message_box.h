// The two-line reward pop-up of the menu: a title and a description.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class MessageBox : public engine::Component {
    COMPONENT(MessageBox)
public:
    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Text> Description;

    void UpdateMessage(std::string title, std::string description);
};
