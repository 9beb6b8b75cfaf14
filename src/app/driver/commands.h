// The driver's own command groups, added by the Driver's constructor.
#pragma once

#include <string>

#include "app/driver/driver.h"
#include "app/driver/value_json.h"

namespace driver {

void AddTimeCommands(Driver& d);    // step, frames, wait scene, wait until, load, scene
void AddFieldCommands(Driver& d);   // get, set, count, call
void AddWidgetCommands(Driver& d);  // buttons, click, tap, object, tree
void AddPrefsCommands(Driver& d);   // prefs get, prefs set
void AddDeviceCommands(Driver& d);  // device clock, device pause, device resume

// "usage: ..." failures for a command given the wrong words.
inline Json Usage(const std::string& form) { return Driver::Fail("usage: " + form); }

}  // namespace driver
