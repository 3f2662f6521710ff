# Installs the layers' archives, the public headers, the converter and the CMake package that
# find_package(zel) reads; cpack -G DEB packs the same.
include(CMakePackageConfigHelpers)

set(ZEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/zel)

get_property(layer_targets GLOBAL PROPERTY zel_layer_targets)
install(TARGETS ${layer_targets}
    EXPORT zelTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/zel-objects)
install(TARGETS dfmconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Headers under a private/ folder serve the library's own sources only.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/zel/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zel
    FILES_MATCHING PATTERN "*.h"
    PATTERN private EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/src/include/zel/version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zel)

install(EXPORT zelTargets NAMESPACE zel:: DESTINATION ${ZEL_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zelConfig.cmake.in
    ${PROJECT_BINARY_DIR}/zelConfig.cmake
    INSTALL_DESTINATION ${ZEL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zelConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zelConfig.cmake ${PROJECT_BINARY_DIR}/zelConfigVersion.cmake
    DESTINATION ${ZEL_INSTALL_CMAKEDIR})

set(CPACK_PACKAGE_NAME libzel-dev)
set(CPACK_PACKAGE_VENDOR "zel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Database-form components on Qt 6: libraries, headers, converter")
set(CPACK_PACKAGE_CONTACT "zel developers <zel@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-dev, libsqlite3-dev, firebird-dev")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
