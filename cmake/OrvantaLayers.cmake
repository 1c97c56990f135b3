# The application's layers from the bottom up and the folders of app/ in each. A layer's
# code may include its own folders and those of the layers below it, never one above.
# Read by app/CMakeLists.txt to build one library per layer and by CheckLayers.cmake to
# refuse a wrong-direction include, so the order is written once.
set(ORVANTA_LAYERS base db engine services data server operations ui app)
set(ORVANTA_LAYER_base utils models)
set(ORVANTA_LAYER_db db)
set(ORVANTA_LAYER_engine engine)
set(ORVANTA_LAYER_services services modules)
# The app-wide state reads through the data repository, so it sits with it.
set(ORVANTA_LAYER_data data providers)
set(ORVANTA_LAYER_server server)
# One object per business area with one method per user action: the screens' only road to
# the data. Each picks the office machine or this machine's database and writes the log.
set(ORVANTA_LAYER_operations operations)
# Screens and shared views; a "ui/" subfolder of any folder belongs here too.
set(ORVANTA_LAYER_ui theme widgets content screens)
# Layers below a layer that it still may not include (ORVANTA_LAYER_<layer>_SKIPS): a screen
# reaches the database only through its area's operations.
set(ORVANTA_LAYER_ui_SKIPS db)
# The files directly in app/: the entry point and the host contract.
set(ORVANTA_LAYER_app "")

# The widget-free layers, which together make orvanta_core.
set(ORVANTA_CORE_LAYERS base db engine services data server operations)
