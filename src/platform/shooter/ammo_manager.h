// The ammunition store: rounds kept per ammunition name and id, from which the shooter
// manager fills a weapon's clip. A weapon names the ammunition it takes by the same pair.
//
// A game that needs operations of its own on the ammunition (reload rules, rewards) derives
// its component from this one and registers them next to its class; ReflectBase registers
// this class's fields and operations on the derived type too:
//
//     class MyAmmo : public engine::AmmoManager {
//         COMPONENT(MyAmmo)
//     public:
//         void Reload_Gun();
//     };
//     REFLECT(MyAmmo) { engine::AmmoManager::ReflectBase(r); r.Op("Reload_Gun", &MyAmmo::Reload_Gun); }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

struct AmmoEntry {
    std::string name;
    int32_t id = 0;
    int32_t count = 0;
};

class AmmoManager : public Component {
    COMPONENT(AmmoManager)
public:
    std::vector<AmmoEntry> ammo;  // one entry per name and id, in the order first added

    // Adds rounds under a name and id (a new entry when there is none). Amounts below 0 are
    // refused with a log line; the total stops at the largest count rather than wrapping.
    bool AddAmmo(std::string_view name, int32_t id, int32_t amount);
    int32_t Count(std::string_view name, int32_t id) const;
    // Takes up to `amount` rounds; returns how many were taken.
    int32_t Take(std::string_view name, int32_t id, int32_t amount);
    // Total rounds of every kind (for the inspector and the driver).
    int32_t totalRounds() const;

    AmmoEntry* Find(std::string_view name, int32_t id);
    const AmmoEntry* Find(std::string_view name, int32_t id) const;

    template <class C>
    static void ReflectBase(Registrar<C>& r) {
        r.template Getter<int32_t>("totalRounds", [](C& a) { return a.totalRounds(); });
        r.template Getter<int32_t>("kinds", [](C& a) { return static_cast<int32_t>(a.ammo.size()); });
    }
};

}  // namespace engine
