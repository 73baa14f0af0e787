# Facts that the build hands on to the C++ code (configured into generated headers), to the
# viewer items and to the package, each read from its one source here.

# The window sizes (src/options/WindowSizes.txt) and the player targets
# (viewer/PlayerTargets.txt): a line each, "#" lines are comments. The viewer items are one per
# target and size.
function(veltrona_read_lines file out)
    file(STRINGS ${file} lines REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    set(${out} ${lines} PARENT_SCOPE)
endfunction()
veltrona_read_lines(${CMAKE_SOURCE_DIR}/src/options/WindowSizes.txt VELTRONA_WINDOW_SIZES)
veltrona_read_lines(${CMAKE_SOURCE_DIR}/viewer/PlayerTargets.txt VELTRONA_PLAYER_TARGETS)
list(LENGTH VELTRONA_WINDOW_SIZES VELTRONA_WINDOW_SIZE_COUNT)
list(LENGTH VELTRONA_PLAYER_TARGETS VELTRONA_PLAYER_TARGET_COUNT)
math(EXPR VELTRONA_VIEWER_ITEM_COUNT "${VELTRONA_WINDOW_SIZE_COUNT} * ${VELTRONA_PLAYER_TARGET_COUNT}")

# The maker's web address and support mailbox: the About box shows and opens them, the package
# and the software centre's entry name them.
set(VELTRONA_WEB_ADDRESS "https://www.veltrona.com")
set(VELTRONA_SUPPORT_MAIL "support@veltrona.com")
