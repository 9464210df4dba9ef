#pragma once

// The window tests are classes of one program, each run on its own by name
// (tessaro_ui_tests main_window [QTest options]), so that the window layer
// is linked once for all of them rather than once per class.

#include <QObject>

#include <memory>

namespace tessaro::testing {

enum class UiTestApplication { widgets, core };

using UiTestMaker = std::unique_ptr<QObject> (*)();

// Records a test class under name; always true (for a static's initializer).
bool register_ui_test(const char* name, UiTestApplication application, UiTestMaker make);

}  // namespace tessaro::testing

// In place of QTEST_MAIN: the class runs under a QApplication.
#define TESSARO_UI_TEST(name, Class)                                \
    [[maybe_unused]] static const bool tessaro_ui_test_registered = \
        ::tessaro::testing::register_ui_test(                       \
            name, ::tessaro::testing::UiTestApplication::widgets,   \
            []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });

// In place of QTEST_GUILESS_MAIN: the class runs under a QCoreApplication.
#define TESSARO_UI_TEST_GUILESS(name, Class)                        \
    [[maybe_unused]] static const bool tessaro_ui_test_registered = \
        ::tessaro::testing::register_ui_test(                       \
            name, ::tessaro::testing::UiTestApplication::core,      \
            []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); });
