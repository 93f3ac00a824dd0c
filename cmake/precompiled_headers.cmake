# Precompiled headers: the Qt, standard and test headers most files include,
# parsed once for each set of targets that compile with the same flags rather
# than once for every file. The first target named for a kind compiles the
# header and is built before the others, which reuse it: it must be the one the
# others depend on, and a kind's targets must share their compile
# definitions and options (GCC's -Winvalid-pch, an error under -Werror, says
# when they do not).
#   qorvane_precompile(<kind> <target>...)
set(QORVANE_PCH_STD
  <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <string>
  <utility> <vector>)
set(QORVANE_PCH_core ${QORVANE_PCH_STD} <QByteArray> <QObject> <QString> <QStringList>)
set(QORVANE_PCH_net ${QORVANE_PCH_core} <QTcpServer> <QTcpSocket> <QTimer>)
set(QORVANE_PCH_widgets ${QORVANE_PCH_core}
  <QApplication> <QDir> <QEvent> <QFile> <QFont> <QImage> <QLabel> <QLineEdit> <QListWidget>
  <QMouseEvent> <QPainter> <QPixmap> <QPointer> <QTimer> <QWidget> <QWindow>)
set(QORVANE_PCH_tests ${QORVANE_PCH_widgets} <gtest/gtest.h> <QTemporaryDir> <QTest>)
set(QORVANE_PCH_core_tests ${QORVANE_PCH_core} <gtest/gtest.h>)
set(QORVANE_PCH_net_tests ${QORVANE_PCH_net} <gtest/gtest.h>)

function(qorvane_precompile kind)
  if(NOT DEFINED QORVANE_PCH_${kind})
    message(FATAL_ERROR "qorvane_precompile: no header set '${kind}'")
  endif()
  get_property(donor GLOBAL PROPERTY QORVANE_PCH_DONOR_${kind})
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    if(donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
    else()
      target_precompile_headers(${target} PRIVATE ${QORVANE_PCH_${kind}})
      set(donor ${target})
      set_property(GLOBAL PROPERTY QORVANE_PCH_DONOR_${kind} ${target})
    endif()
  endforeach()
endfunction()
