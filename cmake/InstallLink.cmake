# quenby_install_link(NAME PROGRAM): installs bin/NAME as a relative link to PROGRAM in the
# program folder, so the program finds its folder (and its companions) through the link. The link
# is made in the build tree and installed as a file: the install manifest then lists it, and an
# uninstall by the manifest removes it.
function(quenby_install_link name program)
  set(folder ${PROJECT_BINARY_DIR}/install-links)
  file(MAKE_DIRECTORY ${folder})
  file(RELATIVE_PATH target ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QUENBY_INSTALL_FOLDER}/${program})
  file(CREATE_LINK ${target} ${folder}/${name} SYMBOLIC)
  install(FILES ${folder}/${name} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
