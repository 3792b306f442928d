#pragma once
// The main of an explorer benchmark that needs a folder tree pane: Qt on its offscreen
// platform, the program's resources, and one tree pane in a host window of 300 by 600,
// made and initialised as the frame makes it, kept to the end of the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "panes/folder_tree/folder_tree.h"
#include "res/resource.h"

inline int RunBenchmarksWithTreePane(int argc, char** argv, QWidget*& host, CLeftView*& tree) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterNuvResources();
    host = new QWidget;
    host->resize(300, 600);
    tree = new CLeftView;
    tree->Create(host, 1, QSize(300, 600), nullptr);
    tree->OnInitialUpdate();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete host;  // the pane goes with it
    return 0;
}
