# Fails when a lower layer includes a higher one:
#   engine/          never src/ or apps/
#   src/Common/      never src/VelkResFrame/, src/App/, src/Island/
#   src/VelkResFrame never src/App/, src/Island/
#   src/Island/      never src/App/
# Reads every #include line (quotes or angle brackets; a path relative to the including file is
# resolved first) under ROOT and names each offending file, line and include.
#   cmake -DROOT=<source tree> -P CheckLayering.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayering: pass -DROOT=<source tree>")
endif()

# Layer folder, then the folders it must not include.
set(rules
  "engine|src/,apps/"
  "src/Common|src/VelkResFrame/,src/App/,src/Island/,apps/"
  "src/VelkResFrame|src/App/,src/Island/,apps/"
  "src/Island|src/App/,apps/")

set(violations 0)
set(offenders "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 layer)
  list(GET parts 1 banned)
  string(REPLACE "," ";" banned "${banned}")
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.hpp" "${ROOT}/${layer}/*.cpp"
       "${ROOT}/${layer}/*.inl")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    get_filename_component(dir "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
      set(target "${path}")
      if(NOT path MATCHES "^(src|apps|engine)/" AND EXISTS "${dir}/${path}")
        get_filename_component(full "${dir}/${path}" ABSOLUTE)
        file(RELATIVE_PATH target "${ROOT}" "${full}")
      endif()
      foreach(prefix IN LISTS banned)
        string(FIND "${target}" "${prefix}" at)
        if(at EQUAL 0)
          message(NOTICE "${shown}: ${layer} must not include ${prefix}: ${line}")
          math(EXPR violations "${violations} + 1")
          list(APPEND offenders "${shown}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(violations GREATER 0)
  list(REMOVE_DUPLICATES offenders)
  list(JOIN offenders " " offenders)
  message(NOTICE "${violations} include(s) against the layering: ${offenders}")
  message(FATAL_ERROR "layering check failed")
endif()
message(STATUS "layering: no lower layer includes a higher one")
