# Whole download runs against the local stand-in of the notes service.
tarnwick_add_test(tst_download_run SOURCES download/run/tst_Download.cpp
  LIBS tarnwick_download_run tarnwick_test_support TIMEOUT 300)

# 70,000 notes in one step: the archive past 65,535 entries, checked by unzip, 7z and Python.
tarnwick_add_test(tst_download_run_volume SOURCES download/run/tst_Volume.cpp
  LIBS tarnwick_download_run tarnwick_test_support TIMEOUT 900)

# A step as it streams: paging, the archive published or left out, retries, stop and abandonment.
tarnwick_add_test(tst_download_run_fluxo SOURCES download/run/tst_Fluxo.cpp
  LIBS tarnwick_download_run tarnwick_test_support TIMEOUT 300)

# A branch with an alphanumeric CNPJ, from a real branch table (embedded engine, so Linux only) to its
# archives.
if(NOT WIN32)
  tarnwick_add_test(tst_download_cnpj_alfanumerico SOURCES download/run/tst_CnpjAlfanumerico.cpp
    LIBS tarnwick_download_run tarnwick_config tarnwick_test_support FIREBIRD)
endif()

# Two programs running the same step into the same folder at the same time.
tarnwick_add_test(tst_download_run_dois_programas SOURCES download/run/tst_DoisProgramas.cpp
  LIBS tarnwick_test_support
  HELPER AUXILIAR_PASSO download/run/AuxiliarPasso.cpp HELPER_LIBS tarnwick_download_run)

# The run's report: gaps per series (a table of steps), its CSV and its publication.
tarnwick_add_test(tst_download_run_relatorio SOURCES download/run/tst_Relatorio.cpp
  LIBS tarnwick_download_run)
