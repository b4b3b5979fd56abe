# What keeps a build on two cores short (figures in docs/development.md, "Build times"):
#  - ccache, told that precompiled headers are fine to cache (the settings go in through the
#    launcher's environment, so a user's own ccache configuration is left alone);
#  - lld instead of the default linker where the compiler can use it (the tests link the big
#    widget library once per test program);
#  - precompiled Qt and QScintilla headers, compiled once per kind of target and shared by the
#    others (quarn_reuse_precompiled).
# -DQUARN_PCH=OFF and -DQUARN_LINKER=default turn the last two off.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
endif()

set(QUARN_LINKER lld CACHE STRING "Linker to link with: lld, gold, or default")
if(NOT QUARN_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${QUARN_LINKER} QUARN_HAVE_LINKER_${QUARN_LINKER})
  if(QUARN_HAVE_LINKER_${QUARN_LINKER})
    add_link_options(-fuse-ld=${QUARN_LINKER})
  else()
    message(STATUS "Linker ${QUARN_LINKER} not usable here: linking with the default one")
  endif()
endif()

# The libFuzzer build instruments quarn_core alone, so its flags differ from those of the targets
# that would share its precompiled header.
if(QUARN_FUZZ)
  set(QUARN_PCH_DEFAULT OFF)
else()
  set(QUARN_PCH_DEFAULT ON)
endif()
option(QUARN_PCH "Precompile the Qt and QScintilla headers" ${QUARN_PCH_DEFAULT})

# The headers most sources include, by the libraries they come from.
set(QUARN_PCH_CORE
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonObject> <QList>
  <QObject> <QProcess> <QRegularExpression> <QSet> <QStandardPaths> <QString> <QStringList> <QTimer>)
set(QUARN_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFileDialog>
  <QFormLayout> <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
  <QListWidget> <QMenu> <QMessageBox> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPushButton>
  <QRadioButton> <QTabWidget> <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>
  <Qsci/qsciscintilla.h>)

# quarn_precompile(TARGET HEADER...): TARGET compiles the headers into its own precompiled header.
function(quarn_precompile target)
  if(QUARN_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# quarn_reuse_precompiled(FROM TARGET...): the targets use FROM's precompiled header. They must
# be compiled with the same flags as FROM (all of ours are: -fPIC comes with Qt to every target).
function(quarn_reuse_precompiled from)
  if(QUARN_PCH)
    foreach(t ${ARGN})
      target_precompile_headers(${t} REUSE_FROM ${from})
    endforeach()
  endif()
endfunction()
