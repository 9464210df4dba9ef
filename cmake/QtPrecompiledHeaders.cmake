# Qt's headers take most of the time of a window file's compile: they are
# precompiled once for each target that has many such files.
#   tessaro_precompile_qt_headers(TARGET [HEADER...])
set(TESSARO_QT_HEADERS <QAction> <QApplication> <QDialog> <QKeyEvent> <QLabel> <QObject> <QPainter>
    <QPushButton> <QString> <QTimer> <QWidget>)
function(tessaro_precompile_qt_headers target)
  target_precompile_headers(${target} PRIVATE ${TESSARO_QT_HEADERS} ${ARGN})
endfunction()
