-- A comic cut-scene: the story window fills the screen inside a dialog of its own. The window
-- reads the story the game object asks for and closes this dialog itself when the story ends
-- or the player skips it; the game object then runs the next queued screen.

MakeDialog {
    name = "animstory",
    AnimatedStory {
        name = "animatedstory",
        x = 0, y = 0, w = 800, h = 600,
    },
}
