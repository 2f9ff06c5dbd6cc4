# Every Windows test runs under Wine in a prefix of the build's own, on a virtual X display the
# tests share, taking turns on it; CTest fixtures make the prefixes and start the display and the
# everyday prefix's Wine server before the first test that needs them, and end them after the last.
set(TOLMARO_TEST_DISPLAY ${CMAKE_BINARY_DIR}/virtual-display)
add_test(NAME fixture.virtual_display.start
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../support/display_fixture.sh start ${TOLMARO_TEST_DISPLAY} 1024x768x24)
add_test(NAME fixture.virtual_display.stop
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../support/display_fixture.sh stop ${TOLMARO_TEST_DISPLAY})
set_tests_properties(fixture.virtual_display.start PROPERTIES FIXTURES_SETUP virtual_display TIMEOUT 120)
set_tests_properties(fixture.virtual_display.stop PROPERTIES FIXTURES_CLEANUP virtual_display)

# One prefix a screen scale: wine_96dpi, wine_144dpi, wine_192dpi. The everyday one (96 dpi) keeps
# its server running on the display for all the tests that use it; the scaled ones are used by one
# test each, which starts and ends its own.
foreach(dpi 96 144 192)
    set(prefix ${CMAKE_BINARY_DIR}/wineprefix-${dpi}dpi)
    set(display_dir "")
    if(dpi EQUAL 96)
        set(prefix ${CMAKE_BINARY_DIR}/wineprefix)
        set(display_dir ${TOLMARO_TEST_DISPLAY})
    endif()
    add_test(NAME fixture.wine_${dpi}dpi.start
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_fixture.sh start ${prefix} ${dpi} ${display_dir})
    set_tests_properties(fixture.wine_${dpi}dpi.start PROPERTIES FIXTURES_SETUP wine_${dpi}dpi TIMEOUT 600)
    if(dpi EQUAL 96)
        add_test(NAME fixture.wine_96dpi.stop COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_fixture.sh stop ${prefix} 96)
        set_tests_properties(fixture.wine_96dpi.stop PROPERTIES FIXTURES_CLEANUP wine_96dpi)
        set_tests_properties(fixture.wine_96dpi.start fixture.wine_96dpi.stop PROPERTIES FIXTURES_REQUIRED virtual_display)
    endif()
endforeach()

# test_wine.sh DISPLAY_DIR PREFIX DPI COMMAND...: the environment every Windows test runs in. The
# test programs get it as their emulator (CTest lists their cases through it too, before any
# fixture has run, so it makes the prefix when missing); scripts are started through it.
set(TOLMARO_TEST_WINE bash ${CMAKE_CURRENT_LIST_DIR}/test_wine.sh ${TOLMARO_TEST_DISPLAY})
if(TOLMARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLMARO_TEST_WINE} ${CMAKE_BINARY_DIR}/wineprefix 96 ${TOLMARO_WINE})
endif()
# Listing a program's cases may first make the prefix, which takes a while.
set(tolmaro_discovered_test_properties DISCOVERY_TIMEOUT 600 PROPERTIES FIXTURES_REQUIRED wine_96dpi)
