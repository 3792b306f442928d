#pragma once
// The main of an explorer benchmark that needs no pane: Qt's application, on the offscreen
// platform unless the environment names another, with the program's resources.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

#include "res/resource.h"

inline int RunBenchmarksOffscreen(int argc, char** argv) {
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    RegisterNuvResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
