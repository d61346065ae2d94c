extends SceneTree
# 10,000 nodes whose _process counts; the time of whole frames over the
# updates they made.
const N = 10000
const WARM = 10
const FRAMES = 600
var frame = 0
var start = 0
var nodes = []

func _init():
	var script = load("res://counter.gd")
	for i in N:
		var n = Node.new()
		n.set_script(script)
		root.add_child(n)
		nodes.append(n)

func _idle(_delta):
	frame += 1
	if frame == WARM:
		start = OS.get_ticks_usec()
		for n in nodes:
			n.ticks = 0
	elif frame == WARM + FRAMES:
		var us = OS.get_ticks_usec() - start
		var updates = 0
		for n in nodes:
			updates += n.ticks
		print("RESULT update ns_per_update %f" % (us * 1000.0 / updates))
		quit()
	return false
