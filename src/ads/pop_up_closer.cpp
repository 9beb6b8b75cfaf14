/*
 * Destroys the component's own game object and registers the press handler by name.
 */
#include "ads/pop_up_closer.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"

void PopUpCloser::OnPress_Close() { engine::Destroy(gameObject()); }

REFLECT(PopUpCloser) { r.Op("OnPress_Close", &PopUpCloser::OnPress_Close); }
