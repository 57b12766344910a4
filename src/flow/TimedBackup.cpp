#include "flow/TimedBackup.h"

#include "core/ExtraPrefKey.h"
#include "core/SaveExchange.h"
#include "flow/Statistics.h"
#include "platform/frame/Log.h"

namespace {
int64_t NextMultiple(int64_t played) { return (played / TimedBackup::kInterval + 1) * TimedBackup::kInterval; }
}  // namespace

void TimedBackup::Start() {
    if (Statistics::instance) dueAt_ = NextMultiple(Statistics::instance->AllTime(Stat::PlayTime));
}

void TimedBackup::LateUpdate() {
    if (!Statistics::instance || dueAt_ < 0) return;
    const int64_t played = Statistics::instance->AllTime(Stat::PlayTime);
    if (played < dueAt_) return;
    dueAt_ = NextMultiple(played);
    WriteBackup();
}

void TimedBackup::WriteBackup() {
    if (SaveExchange::WriteTimedBackup()) Log::Debug("Timed backup written");
}
