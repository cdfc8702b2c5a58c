#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The main() of a benchmark that needs Qt's fonts or images but no window: it runs on the
// offscreen platform, so it needs no display.
#define QUENBY_OFFSCREEN_BENCHMARK_MAIN()                    \
    int main(int argc, char** argv)                          \
    {                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");             \
        QGuiApplication app(argc, argv);                     \
        benchmark::Initialize(&argc, argv);                  \
        benchmark::RunSpecifiedBenchmarks();                 \
        benchmark::Shutdown();                               \
        return 0;                                            \
    }
