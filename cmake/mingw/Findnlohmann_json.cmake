# nlohmann_json for the cross build: the build machine's header-only copy, staged in a directory
# of its own so that the cross compiler never sees the machine's other system headers.
find_path(nlohmannJsonRoot nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
set(nlohmann_json_VERSION "")
if(nlohmannJsonRoot)
  # Newer releases keep the version macros in a header of their own.
  foreach(header nlohmann/detail/abi_macros.hpp nlohmann/json.hpp)
    if(NOT versionLines AND EXISTS ${nlohmannJsonRoot}/${header})
      file(STRINGS ${nlohmannJsonRoot}/${header} versionLines
           REGEX "#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) [0-9]+")
    endif()
  endforeach()
  foreach(part MAJOR MINOR PATCH)
    string(REGEX MATCH "NLOHMANN_JSON_VERSION_${part} ([0-9]+)" match "${versionLines}")
    list(APPEND versionParts ${CMAKE_MATCH_1})
  endforeach()
  list(JOIN versionParts "." nlohmann_json_VERSION)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(nlohmann_json REQUIRED_VARS nlohmannJsonRoot
                                  VERSION_VAR nlohmann_json_VERSION)

if(nlohmann_json_FOUND AND NOT TARGET nlohmann_json::nlohmann_json)
  set(stagedInclude ${CMAKE_BINARY_DIR}/cross-headers)
  file(MAKE_DIRECTORY ${stagedInclude})
  file(CREATE_LINK ${nlohmannJsonRoot}/nlohmann ${stagedInclude}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${stagedInclude})
endif()
