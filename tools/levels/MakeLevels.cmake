# cove_make_levels(<target> <outdir> [SOURCES <dir>] [REPORT <file>] [EXCLUDE_FROM_ALL])
#
# Adds custom target <target> that writes the scrambled level files <outdir>/Level_<n>.txt from
# the readable sources (default: assets/levels/), again whenever a source file or the tool
# changes. A relative <outdir> or REPORT is taken from the calling folder's build folder. The
# level report (one line per level: cards, stock, depth, tilt, specials, trial clear rate) goes
# to REPORT, by default <target>_report.txt there. Sets <target>_FILES in the caller to the
# files written and <target>_STAMP to the file the step touches when it has run.
#
# Include this file (tools/levels/MakeLevels.cmake) from a folder configured before tools/levels
# to call it there; the tool target itself may be defined later.
include_guard(GLOBAL)

function(cove_make_levels target outdir)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "SOURCES;REPORT" "" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES "${COVE_ROOT}/assets/levels")
  endif()
  get_filename_component(sources "${ARG_SOURCES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(outdir "${outdir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  if(NOT ARG_REPORT)
    set(ARG_REPORT "${target}_report.txt")
  endif()
  get_filename_component(report "${ARG_REPORT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(settings "${sources}/settings.json")
  if(NOT EXISTS "${settings}")
    message(FATAL_ERROR "cove_make_levels(${target}): ${settings} is missing")
  endif()

  file(GLOB_RECURSE level_sources CONFIGURE_DEPENDS "${sources}/*.json")

  # The file names follow from the level count, so a changed count re-runs the configure step.
  # A settings file that doesn't parse names nothing here; the tool reports it when it runs.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${settings}")
  file(READ "${settings}" text)
  string(JSON count ERROR_VARIABLE err GET "${text}" count)
  if(err OR NOT count MATCHES "^[0-9]+$")
    set(count 300)
  endif()
  set(files "")
  if(count GREATER 0)
    foreach(n RANGE 1 ${count})
      list(APPEND files "${outdir}/Level_${n}.txt")
    endforeach()
  endif()

  # The same text key as the tables: the secrets file the build was given, if any.
  set(secrets_args "")
  set(secrets_depends "")
  if(COVE_SECRETS_FILE)
    set(secrets_args --secrets "${COVE_SECRETS_FILE}")
    set(secrets_depends "${COVE_SECRETS_FILE}")
  endif()

  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.levels.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    BYPRODUCTS ${files} "${report}"
    # Leak reports of a sanitized build at exit are no content problems.
    COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:cove-levels> --build "${sources}" "${outdir}" --report "${report}" ${secrets_args}
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${level_sources} ${secrets_depends} cove-levels
    COMMENT "Making the level files in ${outdir}"
    VERBATIM)
  if(ARG_EXCLUDE_FROM_ALL)
    add_custom_target(${target} DEPENDS "${stamp}")
  else()
    add_custom_target(${target} ALL DEPENDS "${stamp}")
  endif()
  set(${target}_FILES ${files} PARENT_SCOPE)
  set(${target}_STAMP "${stamp}" PARENT_SCOPE)
endfunction()
