extends Node
# What the Homeday twin's Update does: count.
var ticks = 0

func _process(_delta):
	ticks += 1
