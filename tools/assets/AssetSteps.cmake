# Steps of the asset build. Each step turns authored content (under assets/) into files of the
# shipped data folder ${COVE_DATA_DIR}; once every step has run, the bundles are made and the
# content check runs. The target cove_assets (part of ALL) stands for the finished data folder.
#
# A folder adds a step with (include this file first: it guards itself):
#
#   include(${COVE_ROOT}/tools/assets/AssetSteps.cmake)
#   cove_asset_step(tables
#     COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scramble.py
#             --in ${COVE_ROOT}/assets/tables --out ${COVE_DATA_DIR}/Resources/Table
#     [COMMAND ...]
#     DEPENDS ${table_sources} ${CMAKE_CURRENT_SOURCE_DIR}/scramble.py
#     [OUTPUTS <files the step writes>]   optional; listing them lets others depend on them
#     [WORKING_DIRECTORY <dir>] [COMMENT <text>])
#
# The commands run whenever a DEPENDS file changes (list every input: a glob with
# CONFIGURE_DEPENDS picks up new files). A step should leave files whose content didn't change
# untouched. Steps run in no fixed order among themselves; one that needs another's output names
# it with AFTER <step name>.
#
# A target made by another helper function (cove_make_art, cove_make_sounds) joins with
#
#   cove_asset_step_target(<target> STAMP <file its command writes> [OUTPUTS ...])
#
# Component libraries whose types templates may use are registered for the content check by
#
#   set_property(GLOBAL APPEND PROPERTY COVE_COMPONENT_LIBRARIES <target>)
#   set_property(GLOBAL APPEND PROPERTY COVE_COMPONENT_REGISTRARS "<header>|<qualified function>")
#
# (engine libraries are found by themselves: every engine_<folder> target, and every
# "void Register...Components();" declared in an engine/<folder>/*.h header).

include_guard(GLOBAL)

function(cove_asset_step name)
  set(commands "")
  set(depends "")
  set(outputs "")
  set(after "")
  set(workdir "")
  set(comment "Asset step ${name}")
  set(mode "")
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "COMMAND")
      list(APPEND commands COMMAND)
      set(mode COMMAND)
    elseif(arg MATCHES "^(DEPENDS|OUTPUTS|AFTER|WORKING_DIRECTORY|COMMENT)$")
      set(mode ${arg})
    elseif(mode STREQUAL "COMMAND")
      list(APPEND commands "${arg}")
    elseif(mode STREQUAL "DEPENDS")
      list(APPEND depends "${arg}")
    elseif(mode STREQUAL "OUTPUTS")
      list(APPEND outputs "${arg}")
    elseif(mode STREQUAL "AFTER")
      list(APPEND after "cove_asset_${arg}")
    elseif(mode STREQUAL "WORKING_DIRECTORY")
      set(workdir WORKING_DIRECTORY "${arg}")
    elseif(mode STREQUAL "COMMENT")
      set(comment "${arg}")
    else()
      message(FATAL_ERROR "cove_asset_step(${name}): unexpected '${arg}'")
    endif()
  endforeach()
  if(NOT commands)
    message(FATAL_ERROR "cove_asset_step(${name}): no COMMAND")
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.asset-step.stamp")
  set(byproducts "")
  if(outputs)
    set(byproducts BYPRODUCTS ${outputs})
  endif()
  add_custom_command(
    OUTPUT "${stamp}"
    ${byproducts}
    ${commands}
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${depends}
    ${workdir}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(cove_asset_${name} DEPENDS "${stamp}")
  if(after)
    add_dependencies(cove_asset_${name} ${after})
  endif()
  cove_asset_step_target(cove_asset_${name} STAMP "${stamp}" OUTPUTS ${outputs})
endfunction()

function(cove_asset_step_target target)
  cmake_parse_arguments(ARG "" "STAMP" "OUTPUTS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY COVE_ASSET_STEP_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY COVE_ASSET_STEP_FILES ${ARG_STAMP} ${ARG_OUTPUTS})
endfunction()
