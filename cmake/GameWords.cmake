# Words that belong to the game alone: the engine (engine/) never uses them, in code, comments
# or its READMEs. The game gives its names to the engine at start-up instead (physics layers,
# the user folder and user agent, its own command-line flags). Matched in any case, also
# inside longer words ("fruits", "TangyWhirl").
set(TW_GAME_WORDS
  tangy
  whirl
  knife
  knives
  fruit
  juice
  autoplay
  weapon
  piggy
)
