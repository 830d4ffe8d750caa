#include "match/MatchRunner.h"

#include "data/MatchData.h"

std::string MatchRunner::Validate(int, int) {
    return {};
}
std::string MatchRunner::ToJson(const MatchData&, bool) {
    return "{}";
}
MatchRunner::MatchRunner(Options options) : _options(options) {}
void MatchRunner::Boot(engine::World&) {}
void MatchRunner::BeginFrame(engine::World&) {}
void MatchRunner::EndFrame(engine::World&) {}
void MatchRunner::Report() {}
