/*
 * Holds one process-wide list of draw records, which grows only between Start and Stop; stopping
 * keeps the records readable.
 */
#include "framework/draw_log.h"

DrawLog* DrawLog::GetInstance() {
    static DrawLog instance;
    return &instance;
}

void DrawLog::Start() {
    records.clear();
    recording = true;
}

void DrawLog::Stop() { recording = false; }

void DrawLog::Add(DrawRecord record) {
    if (recording) records.push_back(std::move(record));
}
