/*
 * Exposes a board cell's occupied flag and hero name to reflection.
 */
#include "merge/box_filler.h"

#include "platform/core/reflection.h"

REFLECT(BoxFiller) {
    r.Field("isOccupied", &BoxFiller::isOccupied);
    r.Field("occupiedCharacter", &BoxFiller::occupiedCharacter);
}
