# Writes the page's service worker: the list of the page's files and a version drawn from their
# contents, so that every build that changes a file is a new cache.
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
    string(APPEND FILES "'${name}'")
endforeach()
string(SHA256 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
