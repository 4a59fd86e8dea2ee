/*
 * Keeps one global, unowned pointer that is never null, so callers need no check.
 */
#include "scene_benchmark/RunObserver.h"

namespace Kestrum::Benchmark {
namespace {

RunObserver silent;
RunObserver* current = &silent;

}  // namespace

RunObserver& RunObserver::Current() { return *current; }

void RunObserver::Set(RunObserver* observer) { current = observer ? observer : &silent; }

}  // namespace Kestrum::Benchmark
