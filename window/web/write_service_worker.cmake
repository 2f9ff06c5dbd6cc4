# Writes the page's service worker: the page's files, each with its SHA-256, and a version drawn
# from them, so that every build that changes a file is a new cache, kept only if every file is
# the one this build made.
# Usage: cmake -DFOLDER=page -DTEMPLATE=service_worker.js.in -P write_service_worker.cmake
file(GLOB names RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(FILES "")
set(hashes "")
foreach(name IN LISTS names)
    file(SHA256 ${FOLDER}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    if(FILES)
        string(APPEND FILES ", ")
    endif()
    string(APPEND FILES "['${name}', '${hash}']")
endforeach()
string(SHA256 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
