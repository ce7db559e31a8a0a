#pragma once

// The one symbol an application module exports for the engine: it runs the application's entry
// with the engine's arguments and gives the root view to embed (nullptr when it could not start).

class QWidget;

extern "C" {

struct YorbiEntryArguments
{
    int count;
    const char *const *values; // UTF-8
};

using YorbiAppEntry = QWidget *(*)(const YorbiEntryArguments *arguments);
}

namespace yorbi::engine {
inline constexpr const char *appEntrySymbol = "yorbi_app_main";
}
