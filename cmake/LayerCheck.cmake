cmake_policy(SET CMP0057 NEW)
# Refuses, at configure time, a source file that includes a header of a layer above its own, or
# a header its layer must not know. The layers, lowest first; a folder may include its own layer
# and those below it.
set(QUENBY_LAYERS base postal platform suite layout document senders print companions shell app)
# Layers that link no widget library.
set(QUENBY_WIDGETLESS base postal platform suite layout document senders companions)
# Folders that link Qt Core only: no Qt Gui or Widgets, no Pango, Cairo, fontconfig, HarfBuzz or
# CUPS, so that a small program linking them stays small. postal, the postal index, reaches
# only base.
set(QUENBY_CORE_ONLY postal platform/core suite)
# The platform's parts: the core is below text and printing, which do not know each other;
# platform/widgets is the platform's widget side, used from the shell up.
set(QUENBY_PLATFORM_PARTS core text printing widgets)
# Programs beside the layers (quenby-send, the companion programs) reach only what the
# companions share with this program, never the document, the layout or the shell. The companions
# in src/apps draw their own text and show the platform's message boxes, so they reach the
# platform's text engine and widget side besides its core, but never its printing, and each
# includes only its own files of src/apps.
# tools/screenshots renders the real window and so reaches the shell, like a test.
set(QUENBY_PROGRAM_FOLDERS tools/quenby-send src/apps)
set(QUENBY_PROGRAM_REACH base postal platform suite apps)
set(QUENBY_APP_PLATFORM_PARTS core text widgets)

set(QUENBY_WIDGET_HEADERS "<(QtWidgets/|QWidget|QDialog|QMessageBox|QApplication|QLabel|QLineEdit|QComboBox|QCheckBox|QAbstractButton|QPushButton|QToolButton|QFrame|QMainWindow)")
set(QUENBY_GUI_HEADERS "<(QtGui/|QtPrintSupport/|QGuiApplication|QImage|QPixmap|QBitmap|QIcon|QFont|QColor|QPainter|QPen|QBrush|QTransform|QPolygon|QRegion|QPdfWriter|QPageSize|QPageLayout|QDesktopServices|QScreen|QWindow|QClipboard|QKeyEvent|QKeySequence|QMouseEvent|QTextDocument|QTextLayout|QPalette|QCursor|QMovie|QPicture|QDrag|QAction|QShortcut|QValidator|QStaticText|QRawFont|QGlyphRun)")
set(QUENBY_DRAWING_HEADERS "<(pango|cairo|cups/|fontconfig/|hb[.-]|hb/|harfbuzz/|ft2build|freetype)")

# The part of platform a path lies in ("core"), or nothing.
function(quenby_platform_part relative out)
  set(part "")
  if(relative MATCHES "^platform/([a-z]+)/")
    set(part ${CMAKE_MATCH_1})
  endif()
  set(${out} "${part}" PARENT_SCOPE)
endfunction()

# Appends to problems (in the caller) what is wrong with one include line of a file.
function(quenby_check_include relative line layer core_only widgetless)
  set(found "")
  if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
    set(target ${CMAKE_MATCH_1})
    list(FIND QUENBY_LAYERS ${layer} own_rank)
    list(FIND QUENBY_LAYERS ${target} target_rank)
    if(target_rank GREATER own_rank)
      string(APPEND found "\n  ${relative}: ${line} (the ${layer} layer is below ${target})")
    endif()
    if(target STREQUAL "platform" AND line MATCHES "\"platform/([a-z]+)/")
      set(target_part ${CMAKE_MATCH_1})
      quenby_platform_part("${relative}" own_part)
      if(NOT target_part IN_LIST QUENBY_PLATFORM_PARTS)
        string(APPEND found "\n  ${relative}: ${line} (platform has no part ${target_part})")
      elseif(widgetless AND target_part STREQUAL "widgets")
        string(APPEND found "\n  ${relative}: ${line} (the ${layer} layer knows no widgets)")
      elseif(core_only AND NOT target_part STREQUAL "core")
        string(APPEND found "\n  ${relative}: ${line} (${layer} reaches only the platform's core)")
      elseif(own_part MATCHES "^(text|printing)$" AND target_part MATCHES "^(text|printing|widgets)$"
             AND NOT target_part STREQUAL own_part)
        string(APPEND found "\n  ${relative}: ${line} (platform/${own_part} reaches only the platform's core)")
      endif()
    endif()
  endif()
  if(widgetless AND line MATCHES "${QUENBY_WIDGET_HEADERS}")
    string(APPEND found "\n  ${relative}: ${line} (the ${layer} layer knows no widgets)")
  endif()
  if(core_only AND (line MATCHES "${QUENBY_GUI_HEADERS}" OR line MATCHES "${QUENBY_DRAWING_HEADERS}"))
    string(APPEND found "\n  ${relative}: ${line} (platform/core and suite link Qt Core only)")
  endif()
  set(problems "${problems}${found}" PARENT_SCOPE)
endfunction()

function(quenby_check_layers source_root)
  set(problems "")
  foreach(layer IN LISTS QUENBY_LAYERS)
    file(GLOB_RECURSE files "${source_root}/${layer}/*.h" "${source_root}/${layer}/*.cpp")
    foreach(file IN LISTS files)
      file(RELATIVE_PATH relative "${source_root}" "${file}")
      set(widgetless FALSE)
      if(layer IN_LIST QUENBY_WIDGETLESS AND NOT relative MATCHES "^platform/widgets/")
        set(widgetless TRUE)
      endif()
      set(core_only FALSE)
      foreach(folder IN LISTS QUENBY_CORE_ONLY)
        if(relative MATCHES "^${folder}/")
          set(core_only TRUE)
        endif()
      endforeach()
      if(layer STREQUAL "platform")
        quenby_platform_part("${relative}" part)
        if(NOT part IN_LIST QUENBY_PLATFORM_PARTS)
          string(APPEND problems "\n  ${relative}: a platform file belongs in one of platform/{${QUENBY_PLATFORM_PARTS}}")
        endif()
      endif()
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS includes)
        quenby_check_include("${relative}" "${line}" ${layer} ${core_only} ${widgetless})
      endforeach()
    endforeach()
  endforeach()

  # The programs beside the layers: as high as the suite, and the platform's widget side.
  get_filename_component(project_root "${source_root}" DIRECTORY)
  string(REPLACE ";" ", " reach "${QUENBY_PROGRAM_REACH}")
  foreach(folder IN LISTS QUENBY_PROGRAM_FOLDERS)
    file(GLOB_RECURSE files "${project_root}/${folder}/*.h" "${project_root}/${folder}/*.cpp")
    foreach(file IN LISTS files)
      file(RELATIVE_PATH relative "${project_root}" "${file}")
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
      foreach(line IN LISTS includes)
        if(line MATCHES "\"([a-z]+)/" AND NOT CMAKE_MATCH_1 IN_LIST QUENBY_PROGRAM_REACH)
          string(APPEND problems "\n  ${relative}: ${line} (a program beside Quenby reaches only ${reach})")
        endif()
        # A variable in a condition is expanded before the condition runs: one match per if.
        if(line MATCHES "\"apps/([a-z]+)/")
          if(NOT relative MATCHES "^src/apps/${CMAKE_MATCH_1}/")
            string(APPEND problems "\n  ${relative}: ${line} (a program includes only its own files)")
          endif()
        endif()
        if(relative MATCHES "^src/apps/" AND line MATCHES "\"platform/([a-z]+)/")
          if(NOT CMAKE_MATCH_1 IN_LIST QUENBY_APP_PLATFORM_PARTS)
            string(APPEND problems "\n  ${relative}: ${line} (a program of src/apps reaches only the platform's core, text and widgets)")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(problems)
    message(FATAL_ERROR "Includes that break the layering:${problems}")
  endif()
endfunction()

# Run as a script by every build, so an include added since the last configure is checked too.
if(CMAKE_SCRIPT_MODE_FILE)
  quenby_check_layers(${SOURCE_ROOT})
endif()
