/*
 * Replaces the pop-up's two texts; a label whose handle is empty is skipped, so either line may be
 * absent.
 */
#include "menu/message_box.h"

#include "platform/core/reflection.h"
#include "platform/ui/text.h"

void MessageBox::UpdateMessage(std::string title, std::string description) {
    if (Title) Title->text = std::move(title);
    if (Description) Description->text = std::move(description);
}

REFLECT(MessageBox) {
    r.Field("Title", &MessageBox::Title);
    r.Field("Description", &MessageBox::Description);
}
