/*
 * Sends every clock read, seed and draw through one shared pointer, which a scope object redirects
 * and later puts back.
 */
#include "GameRandom.h"

#include <cstdlib>
#include <ctime>

namespace gamerandom {
namespace {

class CRuntimeSource final : public RandomSource {
public:
    int64_t currentTime() override { return static_cast<int64_t>(std::time(nullptr)); }
    void seed(uint32_t value) override { std::srand(value); }
    int next() override { return std::rand(); }
    int randomMax() const override { return RAND_MAX; }
};

CRuntimeSource cRuntime;
// Never null, as it is only set from references or its own earlier value.
RandomSource* installed = &cRuntime;

} // namespace

RandomSource& currentSource() { return *installed; }

int64_t currentTime() { return installed->currentTime(); }
void seed(uint32_t value) { installed->seed(value); }
int next() { return installed->next(); }

// Keeps only the address, so the source must outlive this scope; nested scopes must end in reverse
// order.
ScopedRandomSource::ScopedRandomSource(RandomSource& source) : previous_(installed) {
    installed = &source;
}

ScopedRandomSource::~ScopedRandomSource() { installed = previous_; }

} // namespace gamerandom
