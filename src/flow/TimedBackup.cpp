#include "flow/TimedBackup.h"

#include "core/SaveExchange.h"
#include "platform/frame/Log.h"

void TimedBackup::Start() { InvokeRepeating(&TimedBackup::WriteBackup, kInterval, kInterval); }

void TimedBackup::WriteBackup() {
    if (SaveExchange::WriteTimedBackup()) Log::Debug("Timed backup written");
}
