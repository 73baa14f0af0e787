# Run by CPack after it made the Debian package (CPACK_POST_BUILD_SCRIPTS): finishes it the way
# Debian's own tools would, where CPack cannot be told to.
# - No ldconfig calls. CPack gives every package with a shared object under /usr/lib a postinst
#   and a postrm that call ldconfig. The only shared object here is the media module, which the
#   programs load from their own folder and never through the library path, so those calls have
#   nothing to do.
# - The programs stripped as dh_strip strips them: CPack's strip leaves the compiler's .comment
#   and .note sections in.
# The package is made again with dpkg-deb, with its md5sums written anew; everything else is as
# CPack made it.
find_program(OBJCOPY objcopy REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/finished-package)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    foreach(script postinst postrm)
        if(NOT EXISTS ${tree}/DEBIAN/${script})
            continue()
        endif()
        file(STRINGS ${tree}/DEBIAN/${script} lines)
        list(FILTER lines EXCLUDE REGEX
             "^[ \t]*(#!/bin/sh|set -e|ldconfig|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|fi|)[ \t]*$")
        if(lines)
            message(FATAL_ERROR "the package's ${script} does more than call ldconfig: ${lines}")
        endif()
        file(REMOVE ${tree}/DEBIAN/${script})
    endforeach()

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
    list(FILTER files EXCLUDE REGEX "^DEBIAN/")
    list(SORT files)
    set(md5sums "")
    foreach(file IN LISTS files)
        if(IS_SYMLINK ${tree}/${file})
            continue()
        endif()
        file(READ ${tree}/${file} magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            execute_process(COMMAND ${OBJCOPY} --remove-section=.comment --remove-section=.note
                                    ${tree}/${file} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        file(MD5 ${tree}/${file} sum)
        string(APPEND md5sums "${sum}  ${file}\n")
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")

    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
