# cmake -DFROM=<dir> -DTO=<dir> -DMANIFEST=<file> -P SyncTree.cmake
#
# Copies every file under FROM to the same place under TO, leaving files whose content is the
# same untouched (so later steps see no new time stamp). Files this script copied on an earlier
# run and that are gone from FROM are removed from TO; files other steps wrote there are kept.
# Hidden files (a part starting with '.') are not copied.

cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${FROM}" "${FROM}/*")
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)

if(EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" previous)
  foreach(f IN LISTS previous)
    if(NOT f IN_LIST files AND EXISTS "${TO}/${f}")
      file(REMOVE "${TO}/${f}")
    endif()
  endforeach()
endif()

foreach(f IN LISTS files)
  get_filename_component(dir "${TO}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${FROM}/${f}" "${TO}/${f}" ONLY_IF_DIFFERENT)
endforeach()

list(JOIN files "\n" text)
get_filename_component(dir "${MANIFEST}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${MANIFEST}" "${text}\n")
