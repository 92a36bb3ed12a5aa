# The packages: `cpack -G DEB` in a release build folder makes quelvar_<version>_<arch>.deb; `cpack` in the
# windows preset's folder makes quelvar-calc-<version>-win64.zip.
set(CPACK_PACKAGE_NAME quelvar)
set(CPACK_PACKAGE_VENDOR "Quelvar")
set(CPACK_PACKAGE_CONTACT "Quelvar maintainers <maintainers@quelvar.example>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "river channel length and mean slope from a long profile")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quelvar reads the longitudinal profile of a river channel, a text file of
nodes (distance, elevation), and computes the channel length and the
area-weighted mean slope in per mille: the slope of the line through the
first node's elevation that leaves equal areas of the profile above and
below it. Every digit shown is reproducible on every platform.

The package holds the window program quelvar, with Simplified Chinese
captions, which shows the nodes in an editable grid and saves corrections
back to the file, and the command-line calculator quelvar-calc for scripts
and batches, which also takes profiles from a digital elevation model along
the lines of a GIS layer (any raster and vector format GDAL reads). Both make
a calculation report for a reviewer: an A4 PDF in Chinese with the nodes,
the method, the working, the result and the profile drawing; the window
also prints it.]=])
set(CPACK_STRIP_FILES ON)
if(WIN32)
  # Windows: quelvar-calc-<version>-win64.zip, the program (alone: no DLL beside it), its manual as a
  # text and the examples; no window, no modules (neither Qt nor GDAL is built for Windows here).
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quelvar-calc-${PROJECT_VERSION}-win64)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION .)
  include(CPack)
  return()
endif()
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs and the report module link, with their versions, from dpkg-shlibdeps: Qt
# (Gui, Widgets, Print Support), GDAL, PROJ, the C++ runtime (MPFR only where the arithmetic runs on it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are Simplified Chinese, and the calculation report's PDF embeds this font: without it
# the report cannot be made.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
# Qt's own texts (its file dialogs, buttons and context menus) in Chinese, as the window speaks: the
# window works without them, in English there, so they are recommended (installed by default).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
