#pragma once
// The main of an explorer benchmark that needs no pane: Qt's application, on the offscreen
// platform unless the environment names another.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

inline int RunBenchmarksOffscreen(int argc, char** argv) {
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
