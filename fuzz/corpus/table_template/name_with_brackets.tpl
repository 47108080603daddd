[╡дао╠М]
╡дао╠МяЫй╫╣дцШЁф=╡дао[нд╪Чдзхщ]
╠М
╡дао╠МяЫй╫╣дпнй╫=1
╠Мм╥цШЁф=жВр╙╡дао╠М
╠М╦Ясцм╬=0
╠М©М=0.000000
╠Мм╥пп╦ъ=15.000000xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
ю╦д©ппвжлЕ╦ъ╤х=3.500000
вжлЕ©М╤х=2.800000
уЩндпп╦ъ=8.000000
╣╔рЁппйЩ=20
╥╫оР=1
сОят=1
ю╦д©=пР╨е$цШЁф$╧Ф╦Я$
©М╤х=15.000000$40.000000$30.000000$
отй╬©М╤х=45$77$40$

[нд╪Чдзхщ]
нд╠╬йЩд©=3
нд╠╬0=1$б1$YJV-1$
нд╠╬1=2$╣Г$юб рр$YJV-2$
нд╠╬2=3$"рЩ╨е"$ $
