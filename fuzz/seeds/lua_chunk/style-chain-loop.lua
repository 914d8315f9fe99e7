local s = {}
AppendStyle(s)()
AppendStyle(s)()
local t = {}
t.parent = t
SetDefaultStyle(t)
PushModal('loop')
MakeDialog { Bitmap { name = 'picture' } }
