/*
 * Instantiates a named template a set number of times in the world of the component's own object.
 */
#include "exercises/entity_loader.h"

#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

EntityLoader::~EntityLoader() = default;

void EntityLoader::LoadEntities() {
    // A zero or negative count fails the first test, so not even the template lookup happens.
    for (int32_t i = 0; i < AmountToLoad; ++i) {
        engine::Template entity = engine::Resources::LoadTemplate(_entityName);
        if (!entity) return;  // the lookup has logged it; once is enough
        gameObject()->world()->Instantiate(entity);
    }
}

REFLECT(EntityLoader) {
    r.Field("AmountToLoad", &EntityLoader::AmountToLoad);
    r.Op("LoadEntities", &EntityLoader::LoadEntities);
}
