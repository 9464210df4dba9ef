// The program of the window tests: its first argument names the class to
// run, the rest are QTest's own. The application is set up as QTEST_MAIN
// and QTEST_GUILESS_MAIN set it up for a program of one class.

#include "ui_test_main.h"

#include "ui/key_watch.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tessaro::testing {
namespace {

struct UiTestClass {
    UiTestApplication application;
    UiTestMaker make;
};

std::map<std::string, UiTestClass>& registry() {
    static std::map<std::string, UiTestClass> classes;
    return classes;
}

}  // namespace

bool register_ui_test(const char* name, UiTestApplication application, UiTestMaker make) {
    const bool added = registry().emplace(name, UiTestClass{application, make}).second;
    if (!added) {
        std::fprintf(stderr, "two window test classes are named %s\n", name);
        std::abort();
    }
    return true;
}

}  // namespace tessaro::testing

int main(int argc, char* argv[]) {
    const auto& classes = tessaro::testing::registry();
    const auto found = argc > 1 ? classes.find(argv[1]) : classes.end();
    if (found == classes.end()) {
        std::fprintf(stderr,
                     "usage: %s CLASS [QTest options]\nclasses:", argc > 0 ? argv[0] : "tests");
        for (const auto& [name, test] : classes) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    // QTest sees the program's name and its own options, as in a program of one class.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    const tessaro::testing::UiTestClass& test = found->second;
    if (test.application == tessaro::testing::UiTestApplication::core) {
        QCoreApplication application(count, arguments.data());
        application.setAttribute(Qt::AA_Use96Dpi, true);
        const std::unique_ptr<QObject> object = test.make();
        return QTest::qExec(object.get(), count, arguments.data());
    }
    tessaro::KeyWatchingApplication application(count, arguments.data());
    application.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> object = test.make();
    return QTest::qExec(object.get(), count, arguments.data());
}
