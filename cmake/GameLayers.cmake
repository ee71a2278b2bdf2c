# The direction of includes: a file may include files of its own level or below, never above.
# Each entry is "level:path prefix"; the longest matching prefix gives a file its level.
# Calls upward go through the bus or a small interface of the lower level that the upper one
# sets at start-up (see docs/decisions.md, "Layers").
set(TW_LAYERS
  # The engine knows nothing of the game.
  "0:engine/"
  # The frame (game/app/frame): bus, event names, time, resource finding, attach hooks.
  # Everything may use it.
  "1:game/app/frame/"
  # Data: tables and the save record.
  "2:game/data/"
  # App services (sound, texts, pools, managers) and outside services (ads, analytics).
  "3:game/app/"
  "3:game/services/"
  # Play and skills.
  "4:game/play/"
  "4:game/skills/"
  # Screens and rewards, and the challenge mode with its own screens.
  "5:game/screens/"
  "5:game/rewards/"
  "5:game/challenge/"
  # Start-up, the bots and the validator: they may include everything.
  "6:game/bot/"
  "6:game/balance/"
  # The developer tools of development builds reach into every part.
  "6:game/dev/"
  "6:game/validate/"
  "6:game/app/GameBootstrap"
  "6:game/app/ClientApp"
  "6:game/app/Global.cpp"
  "6:game/app/RegisterAppComponents"
  "6:game/main.cpp"
)
