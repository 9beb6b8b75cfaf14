// prefs get / prefs set: the profile store, by key and kind.
#include "app/driver/commands.h"
#include "app/driver/numbers.h"
#include "platform/prefs/player_prefs.h"

namespace driver {

// Both commands check the word count first, then that a store is open, then the kind, and each
// failed check returns before the store is read or changed.
void AddPrefsCommands(Driver& driver) {
    driver.AddCommand("prefs get", [](Driver&, const Words& args) -> Json {
        if (args.size() != 2) return Usage("prefs get int|float|string KEY");
        if (!engine::PlayerPrefs::store()) return Driver::Fail("no profile store is open");
        const std::string& kind = args[0];
        const std::string& key = args[1];
        if (kind == "int") return Json{{"value", engine::PlayerPrefs::GetInt(key)}};
        // FloatJson keeps the answer in the short decimal form that a script can pass back to
        // prefs set.
        if (kind == "float") return Json{{"value", FloatJson(engine::PlayerPrefs::GetFloat(key))}};
        if (kind == "string") return Json{{"value", engine::PlayerPrefs::GetString(key)}};
        return Driver::Fail("the kind must be int, float or string, got '" + kind + "'");
    });

    driver.AddCommand("prefs set", [](Driver&, const Words& args) -> Json {
        // VALUE has to arrive as one word; text split into more words gets the usage answer rather
        // than being cut short.
        if (args.size() != 3) return Usage("prefs set int|float|string KEY VALUE");
        if (!engine::PlayerPrefs::store()) return Driver::Fail("no profile store is open");
        const std::string& kind = args[0];
        const std::string& key = args[1];
        const std::string& value = args[2];
        // Numbers are parsed before the setter is called, so a malformed VALUE leaves the stored
        // entry as it was.
        if (kind == "int") {
            auto v = ParseInt32(value);
            if (!v) return Driver::Fail("'" + value + "' is not a 32-bit integer");
            engine::PlayerPrefs::SetInt(key, *v);
        } else if (kind == "float") {
            auto v = ParseFloat(value);
            if (!v) return Driver::Fail("'" + value + "' is not a finite 32-bit float");
            engine::PlayerPrefs::SetFloat(key, *v);
        } else if (kind == "string") {
            engine::PlayerPrefs::SetString(key, value);
        } else {
            return Driver::Fail("the kind must be int, float or string, got '" + kind + "'");
        }
        // A successful write answers with an empty object, since there is nothing to report back.
        return Json::object();
    });
}

}  // namespace driver
