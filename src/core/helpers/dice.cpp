/*
 * Forwards each roll to the engine's shared random source.
 */
#include "core/helpers/dice.h"

#include "engine/services/random.h"

namespace greyfen {

// A chance of 30 succeeds on the draws 0 to 29.
bool Dice::Fortune(int chance) { return engine::Random::Shared().Range(0, 100) < chance; }

int Dice::Rnd(int min, int max) { return engine::Random::Shared().Range(min, max); }

float Dice::Rnd(float min, float max) { return engine::Random::Shared().Range(min, max); }

}  // namespace greyfen
