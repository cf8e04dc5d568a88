# The label fonts of the packaged game (target dino_ui_fonts): Debian's DejaVu Sans and the simplified
# Chinese face of Noto Sans CJK, cut down by tools/fontsubset to the characters the game's texts use
# plus fixed sets (see the tool's header), into <build>/Resources/Fonts. The whole collection is
# 19 MB for ten faces; the one face we draw, subset, is under 3 MB.
#
# Two steps: `gather` reads every text of the source tree into fonts/characters.txt and rewrites it
# only when the set of characters changes; `build` subsets the fonts when that file (or a source
# font, or the tool) changes. So editing a scene or a .cpp costs a quick scan, not a new subset.
set(DINO_FONT_LATIN /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(DINO_FONT_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(DINO_FONT_CJK_FACE 2)  # face 0 is the Japanese one, whose glyph shapes differ
set(DINO_FONT_TOOL ${PROJECT_SOURCE_DIR}/tools/fontsubset/subset_fonts.py)
set(DINO_FONT_DIR ${PROJECT_BINARY_DIR}/Resources/Fonts)

# fontTools is a Python module of the system's Python (Debian's fonttools); a Python of the user's
# own (pyenv, a virtual environment) first on PATH usually lacks it.
set(DINO_FONT_PYTHON "")
find_package(Python3 COMPONENTS Interpreter QUIET)
foreach(py IN ITEMS /usr/bin/python3 ${Python3_EXECUTABLE})
  if(EXISTS ${py} AND NOT DINO_FONT_PYTHON)
    execute_process(COMMAND ${py} -c "import fontTools" RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
    if(no_fonttools EQUAL 0)
      set(DINO_FONT_PYTHON ${py})
    endif()
  endif()
endforeach()

set(font_outputs "")
if(NOT DINO_FONT_PYTHON)
  message(WARNING "fontTools is missing (run ./dino setup): no packaged fonts; labels use the system's")
elseif(NOT EXISTS ${DINO_FONT_LATIN} OR NOT EXISTS ${DINO_FONT_CJK})
  message(WARNING "${DINO_FONT_LATIN} or ${DINO_FONT_CJK} is missing (run ./dino setup): no packaged fonts")
else()
  file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/tours/*.json
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  set(chars ${PROJECT_BINARY_DIR}/fonts/characters.txt)
  add_custom_command(OUTPUT ${chars}
    COMMAND ${DINO_FONT_PYTHON} ${DINO_FONT_TOOL} gather --root ${PROJECT_SOURCE_DIR} --out ${chars}
    DEPENDS ${font_texts} ${DINO_FONT_TOOL}
    COMMENT "Gathering the characters of the game's texts"
    VERBATIM)
  set(font_outputs ${DINO_FONT_DIR}/DejaVuSans.ttf ${DINO_FONT_DIR}/NotoSansCJKsc-Regular.otf)
  add_custom_command(OUTPUT ${font_outputs}
    COMMAND ${DINO_FONT_PYTHON} ${DINO_FONT_TOOL} build --chars ${chars} --root ${PROJECT_SOURCE_DIR}
            --latin ${DINO_FONT_LATIN} --cjk ${DINO_FONT_CJK} --cjk-face ${DINO_FONT_CJK_FACE}
            --out-dir ${DINO_FONT_DIR}
    DEPENDS ${chars} ${DINO_FONT_TOOL} ${DINO_FONT_LATIN} ${DINO_FONT_CJK}
    COMMENT "Subsetting the label fonts"
    VERBATIM)
  if(DINO_BUILD_TESTS)
    # The built fonts hold every character of the texts and the fixed sets.
    add_test(NAME fonts_cover_texts
             COMMAND ${DINO_FONT_PYTHON} ${DINO_FONT_TOOL} check --root ${PROJECT_SOURCE_DIR} --fonts ${DINO_FONT_DIR})
    set_tests_properties(fonts_cover_texts PROPERTIES LABELS "ui;fonts")
  endif()
endif()
add_custom_target(dino_ui_fonts ALL DEPENDS ${font_outputs})
