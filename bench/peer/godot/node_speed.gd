extends Spatial
# The Homeday twin's Counter: a field the scene sets.
export var speed = 1.0
var ticks = 0
