# cove_make_atlases(<target> <outdir> <list.json>... [EXCLUDE_FROM_ALL])
#
# Adds custom target <target> that renders the art lists with the art tool (tools/art) into a
# staging folder of the caller's build folder, then packs every folder of sprites there into an
# engine sprite atlas under <outdir> (pack_atlas.py): entries named "Atlas/Goods/CoinIcon" make
# the sprite CoinIcon of <outdir>/Atlas/Goods.png + Goods.atlas.json. It runs again whenever a
# list or either tool changes. Sets <target>_STAMP in the caller to the file its command writes.
#
# Include this file (tools/atlas/PackAtlas.cmake) from any folder; it needs no other tool target.
include_guard(GLOBAL)

function(cove_make_atlases target outdir)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "" ${ARGN})
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(packer "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pack_atlas.py")
  _cove_atlas_step(${target} "${outdir}" "${ARG_EXCLUDE_FROM_ALL}" "Packing sprite atlases into"
    PACK Python3::Interpreter "${packer}" --quiet
    DEPENDS "${packer}"
    LISTS ${ARG_UNPARSED_ARGUMENTS})
  set(${target}_STAMP "${${target}_STAMP}" PARENT_SCOPE)
endfunction()

# The step both functions add: render the lists into a staging folder, pack the staging folder
# with the PACK command (which gets --in and --out appended), touch a stamp. Sets <target>_STAMP.
function(_cove_atlas_step target outdir exclude comment)
  cmake_parse_arguments(STEP "" "" "PACK;DEPENDS;LISTS" ${ARGN})
  set(lists "")
  foreach(item IN LISTS STEP_LISTS)
    get_filename_component(abs "${item}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND lists "${abs}")
  endforeach()
  if(NOT lists)
    message(FATAL_ERROR "${target}: no art lists given")
  endif()
  get_filename_component(outdir "${outdir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(art_dir "${COVE_ROOT}/tools/art")
  file(GLOB tool_sources CONFIGURE_DEPENDS "${art_dir}/make_art.py" "${art_dir}/covart/*.py")
  set(staging "${CMAKE_CURRENT_BINARY_DIR}/${target}-sprites")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.atlas.stamp")
  # Both scripts switch to the system Python by themselves when this one lacks Pillow.
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${staging}"
    COMMAND Python3::Interpreter "${art_dir}/make_art.py" --quiet --in ${lists} --out "${staging}"
    COMMAND ${STEP_PACK} --in "${staging}" --out "${outdir}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${lists} ${tool_sources} ${STEP_DEPENDS}
    COMMENT "${comment} ${outdir}"
    VERBATIM)
  if(exclude)
    add_custom_target(${target} DEPENDS "${stamp}")
  else()
    add_custom_target(${target} ALL DEPENDS "${stamp}")
  endif()
  set(${target}_STAMP "${stamp}" PARENT_SCOPE)
endfunction()

# cove_make_packed_atlases(<target> <outdir> <list.json>... SCRAMBLER <target | absolute path>
#                          [SECRETS <file>] [EXCLUDE_FROM_ALL])
#
# The same for packed atlases, the game's scrambled form (pack_atlas.py --packed): entries
# named "BpImg/Wood" make the sprite Wood of the packed atlas BpImg, written as
# <outdir>/BpImg.txt and <outdir>/BpImg_Data.txt, scrambled by SCRAMBLER (cove-tables) with the
# text key of SECRETS (default: the game's built-in key). Sets <target>_STAMP.
function(cove_make_packed_atlases target outdir)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "SCRAMBLER;SECRETS" "" ${ARGN})
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  if(NOT ARG_SCRAMBLER)
    message(FATAL_ERROR "cove_make_packed_atlases(${target}): SCRAMBLER is required")
  endif()
  set(packer "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pack_atlas.py")
  # A target may be defined after this call (tools/tables comes after tools/atlas): anything
  # that is no absolute path is taken for one.
  if(IS_ABSOLUTE "${ARG_SCRAMBLER}")
    set(scrambler "${ARG_SCRAMBLER}")
  else()
    set(scrambler "$<TARGET_FILE:${ARG_SCRAMBLER}>")
  endif()
  set(secrets_args "")
  if(ARG_SECRETS)
    set(secrets_args --secrets "${ARG_SECRETS}")
  endif()
  # Leak reports of a sanitized scrambler at exit are no packing problems.
  _cove_atlas_step(${target} "${outdir}" "${ARG_EXCLUDE_FROM_ALL}" "Packing scrambled sprite atlases into"
    PACK "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0 "${Python3_EXECUTABLE}" "${packer}" --packed --quiet
         --scrambler "${scrambler}" ${secrets_args}
    DEPENDS "${packer}" ${ARG_SCRAMBLER} ${ARG_SECRETS}
    LISTS ${ARG_UNPARSED_ARGUMENTS})
  set(${target}_STAMP "${${target}_STAMP}" PARENT_SCOPE)
endfunction()
